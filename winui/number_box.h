#pragma once
// How a box that holds a whole number within a range reads what it shows.
#include <optional>
#include <string>

// The number the text shows, as the nearest within [low, high]: digits, with an
// optional sign and blanks around them; a number past an end, however long, is
// that end. Nothing for text that shows no number (empty text included).
std::optional<int> NumberWithin(const std::string& text, int low, int high);
