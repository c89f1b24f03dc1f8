#pragma once
// A rectangle as "left,top,right,bottom", for comparing and printing in tests.
#include <string>
#include <vector>

#include "base/rect.h"

inline std::string RectText(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

inline std::vector<std::string> RectTexts(const std::vector<Rect>& rects) {
  std::vector<std::string> texts;
  for (const Rect& r : rects) texts.push_back(RectText(r));
  return texts;
}
