#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace platform {

class GameObject;
class Object;

/// A field value that does not fit its field. `expected` says what would have.
class FieldError : public std::runtime_error {
public:
    explicit FieldError(const std::string& expected) : std::runtime_error(expected) {}
};

/// What field codecs need while reading: object paths (scene files), remapping (clones) and
/// assets. Keeps the JSON path for error messages.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    /// The object at `path` ("Root/Child"), or nullptr.
    virtual GameObject* FindObject(const std::string& path) = 0;
    /// A clone's counterpart of `original`, or `original` itself outside the cloned tree.
    virtual Object* Remap(Object* original) { return original; }
    /// Loads (or returns the cached) asset of `type` at `path` under the content folder; throws
    /// FieldError when it cannot.
    virtual std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& path) = 0;

    /// Told of every record (event call, instruction, ...) once its fields are read, with its
    /// type and JSON path; the record may move afterwards, so a listener copies what it needs.
    using RecordListener = std::function<void(std::type_index type, const void* record, const std::string& path)>;
    RecordListener onRecord;

    std::vector<std::string> path;  ///< JSON path segments of the value being read
    std::string PathText() const;
    /// The deepest path at which a read failed (kept while the error unwinds the segments).
    std::string failedPath;
};

/// Pushes one JSON path segment for the lifetime of the guard.
class PathSegment {
public:
    PathSegment(ReadContext& ctx, std::string segment) : ctx_(ctx), unwinding_(std::uncaught_exceptions()) {
        ctx_.path.push_back(std::move(segment));
    }
    ~PathSegment() {
        if (std::uncaught_exceptions() > unwinding_ && ctx_.failedPath.empty()) ctx_.failedPath = ctx_.PathText();
        ctx_.path.pop_back();
    }
    PathSegment(const PathSegment&) = delete;
    PathSegment& operator=(const PathSegment&) = delete;

private:
    ReadContext& ctx_;
    int unwinding_;
};

}  // namespace platform
