// Builds one generated article as a ParagraphStream: a title, most often a subtitle, then
// blocks of prose, side headings, lists with hanging labels, notes, quotations, centred sayings
// and rules until the article reaches its planned size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/generator/prose.h"

enum class ArticleShape { kShort, kNormal, kAlmanac };

std::vector<uint8_t> WriteArticle(const ProseContext& c, const std::string& title,
                                  ArticleShape shape, size_t target);
