// Hanging labels measured at the reader's default face and size: the label area a label class
// gives a paragraph's font, the width a label and one space need, and the smallest class that
// holds them. For the collection's tools (the generator picks classes, `orvantis-pack stats`
// lists labels that do not fit); measured through the device layer exactly as the article view
// lays labels out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LabelFit {
  int need = 0;  // pixels of the label and one space after it
  int area = 0;  // pixels of the label area of the class asked about
};

// The label (the text up to its first space) of a paragraph of `style` with label class
// `label_class` (1 to 3), at the default face and size.
LabelFit MeasureLabel(uint8_t style, int label_class, const std::string& label);
// The smallest label class (1 to 3) whose area holds every label given and a space after it, at
// the default face and size; 3 when none does.
int SmallestLabelClass(uint8_t style, const std::vector<std::string>& labels);

// One line per labelled paragraph of the articles whose label and a space do not fit its label
// area at the default font: "article N: "LABEL" needs W pixels, class C gives A". Each article
// is a paragraph stream; article numbers count from 1. Empty when every label fits.
std::string LabelsThatDoNotFit(const std::vector<std::vector<uint8_t>>& articles);
