/*
 * Lays out rows of cells in aligned columns for the terminal. Widen raises each column's width to
 * its widest cell, measured in screen columns by Columns, and Line pads every cell to those widths
 * with two blanks between cells. All rows must be widened before the first Line, because a line
 * laid out earlier would use narrower widths. Text does this over the rows kept by Add.
 */
#include "cli/text_table.h"

#include <algorithm>

#include "base/utf8_text.h"

namespace vorna {
namespace {

// Characters on the screen: UTF-8 continuation bytes take no column.
std::size_t Columns(const std::string& text) {
  std::size_t columns = 0;
#ifdef _WIN32
  // Each byte counts as one column here.
  columns = text.size();
#else
  // Only bytes that do not have the form 10xxxxxx count, so "é" (bytes C3 A9) is one column.
  for (const char c : text) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
#endif
  return columns;
}

}  // namespace

std::string TerminalText(const std::string& text) {
#ifdef _WIN32
  return text;
#else
  return TextAsUtf8(text);
#endif
}

void TextTable::Widen(const std::vector<std::string>& cells) {
  widths_.resize(aligns_.size(), 0);
  for (std::size_t c = 0; c < cells.size(); ++c) {
    // The last cell of a short row leaves its column's width alone: with 3 columns, a 2-cell row
    // does not widen column 1.
    const bool spans = cells.size() < aligns_.size() && c + 1 == cells.size();
    if (!spans) widths_[c] = std::max(widths_[c], Columns(cells[c]));
  }
}

std::string TextTable::Line(const std::vector<std::string>& cells) const {
  std::string line;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const bool last = c + 1 == cells.size();
    // Before any Widen the width is 0, so cells get no padding.
    const std::size_t width = c < widths_.size() ? widths_[c] : 0;
    const std::size_t pad = width > Columns(cells[c]) ? width - Columns(cells[c]) : 0;
    if (c > 0) line += "  ";
    if (aligns_[c] == Align::Right) line.append(pad, ' ');
    line += cells[c];
    if (aligns_[c] == Align::Left && !last) line.append(pad, ' ');
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

std::string TextTable::Text() const {
  // A fresh table is used so that the widths come only from rows_ and this const table is left
  // unchanged.
  TextTable laidOut(aligns_);
  for (const auto& row : rows_) laidOut.Widen(row);
  std::string text;
  for (const auto& row : rows_) text += laidOut.Line(row);
  return text;
}

}  // namespace vorna
