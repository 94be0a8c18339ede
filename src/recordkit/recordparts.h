// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two formats behind read and write; the bytes reach them checked
// (size, UTF-8, no control characters) and not blank.

#include "recordkit/record.h"

namespace Melvara::Records::Parts {

ReadResult readSgf(std::string_view text);
ReadResult readTagPairs(std::string_view text);
std::string writeSgf(const Record &record);
std::string writeTagPairs(const Record &record);

inline bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

inline ReadResult failure(ReadError error, std::string detail = {}, int move = 0)
{
    ReadResult r;
    r.error = error;
    r.detail = std::move(detail);
    r.move = move;
    return r;
}

// A date "2026.12.18" (PDN) as SGF writes it, "2026-12-18", and back:
// `separator` is the one wanted. Other dates stay as they are.
inline std::string dateWith(std::string date, char separator)
{
    const bool plain = date.size() == 10 && (date[4] == '.' || date[4] == '-') && date[7] == date[4];
    for (std::size_t i = 0; plain && i < date.size(); ++i)
        if (i != 4 && i != 7 && (date[i] < '0' || date[i] > '9'))
            return date;
    if (plain)
        date[4] = date[7] = separator;
    return date;
}

// Long enough to show in a message, short enough to read there.
inline std::string excerpt(std::string_view text)
{
    constexpr std::size_t Most = 40;
    if (text.size() <= Most)
        return std::string(text);
    std::size_t cut = Most;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;   // not inside a UTF-8 sequence
    return std::string(text.substr(0, cut)) + "...";
}

} // namespace Melvara::Records::Parts
