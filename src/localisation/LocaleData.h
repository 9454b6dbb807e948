#pragma once
#include <string>

/// One row of the translation table: a key and the phrase in the six languages. Plain authoring data.
class LocaleData {
public:
    std::string Id;  ///< the row's key; any text, which callers may pass instead of a phrase
    std::string English;
    std::string Indonesia;
    std::string Melayu;
    std::string Rusia;
    std::string Arab;
    std::string Chinese;

    LocaleData() = default;
    LocaleData(std::string id, std::string english, std::string indonesia, std::string melayu, std::string rusia,
               std::string arab, std::string chinese);
};
