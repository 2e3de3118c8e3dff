#pragma once
// The number and date conventions that text is written and read with. The game runs with one
// fixed culture so that a save written on one device reads back on any other; the functions of
// this folder still take the culture, so that other conventions can be exercised.
#include <string>
#include <vector>

namespace krl::text {

struct Culture {
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  // Digits per group from the decimal point leftwards; the last size repeats, a last size of 0
  // stops grouping there.
  std::vector<int> groupSizes = {3};
  std::string negativeSign = "-";
  std::string positiveSign = "+";
  // Date patterns: "/" and ":" in them stand for the separators below.
  std::string shortDatePattern = "M/d/yyyy";
  std::string longTimePattern = "h:mm:ss tt";
  std::string dateSeparator = "/";
  std::string timeSeparator = ":";
  std::string amDesignator = "AM";
  std::string pmDesignator = "PM";
};

// The game's culture: "." decimal, "," groups of three, "-", "M/d/yyyy", "h:mm:ss tt".
const Culture& FixedCulture();

}  // namespace krl::text
