/*
 * Builds a row from values in table column order, Id first. Arguments are taken by value and
 * moved, so temporaries are not copied.
 */
#include "localisation/LocaleData.h"

#include <utility>

LocaleData::LocaleData(std::string id, std::string english, std::string indonesia, std::string melayu,
                       std::string rusia, std::string arab, std::string chinese)
    : Id(std::move(id)),
      English(std::move(english)),
      Indonesia(std::move(indonesia)),
      Melayu(std::move(melayu)),
      Rusia(std::move(rusia)),
      Arab(std::move(arab)),
      Chinese(std::move(chinese)) {}
