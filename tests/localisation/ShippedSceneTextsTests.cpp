#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "localisation/TranslationData.h"
#include "support/EngineFixture.h"

namespace {

using nlohmann::json;

// What a player reads in a scene: marked labels, the names shown as hints, the notifications
// and dialog lines written by nodes and the typewriter, and the joined take notification.
void CollectShownTexts(const json& node, std::set<std::string>& out) {
    if (node.is_array()) {
        for (const json& item : node) CollectShownTexts(item, out);
        return;
    }
    if (!node.is_object()) return;
    if (node.contains("components")) {
        bool marked = false;
        for (const json& c : node["components"]) marked = marked || c.value("type", "") == "TranslationText";
        for (const json& c : node["components"])
            if (marked && c.contains("text")) out.insert(c["text"].get<std::string>());
    }
    for (const char* key : {"names", "m_NotifString", "m_NotifTitle", "TextToWrite", "m_String"})
        if (node.contains(key) && node[key].is_string()) out.insert(node[key].get<std::string>());
    if (node.contains("itemName") && node["itemName"].is_string()) {
        out.insert(node["itemName"].get<std::string>());
        out.insert("Take item " + node["itemName"].get<std::string>());
    }
    for (const auto& [key, value] : node.items()) CollectShownTexts(value, out);
}

TEST(ShippedSceneTexts, EveryTextAPlayerReadsHasARowInAllSixLanguages) {
    const std::string root = test_support::SourceDir() + "/content/";
    TranslationData table = TranslationData::LoadCsv(root + "localisation/translations.csv");
    std::set<std::string> ids;
    for (const LocaleData& row : table.localeData) ids.insert(row.English);
    for (const auto& entry : std::filesystem::directory_iterator(root + "scenes")) {
        std::ifstream in(entry.path());
        std::set<std::string> shown;
        CollectShownTexts(json::parse(in), shown);
        for (const std::string& text : shown) {
            // Texts without letters (a pause sign, a count) read the same everywhere.
            if (text.find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos)
                continue;
            EXPECT_TRUE(ids.count(text) == 1) << entry.path().filename() << ": \"" << text << "\" has no row";
        }
    }
}

}  // namespace
