// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The 128-byte record the art scene appends to its files (after a 0x1A
// byte), with the optional block of 64-byte comment lines before it, read
// into its fields and written back from them.
#include <cstddef>
#include <string>
#include <string_view>

#include "document/SauceFields.h"

namespace tintbox {

constexpr size_t SauceRecordBytes = 128;

// A file split into its data and its record.
struct SaucedFile {
  std::string_view data;  // before the comments and the record, without the 0x1A that ends it
  bool hasSauce = false;
  SauceRecord sauce;
};

// Finds a record at the end of the file's bytes; a file without one is all data.
SaucedFile SplitSauce(std::string_view file);
// The record's bytes, its comment block first when it has comments. The
// comment count written is the number of comment lines.
std::string SauceBytes(const SauceRecord& record);

// The 128 bytes of the record itself, without the comment block, into a
// caller's buffer; no allocation (the rescue file uses it).
void EncodeSauceRecord(const SauceRecord& record, char* out);

// Turns the 128 bytes of a record, in place, into the record of a binary
// text of 80 columns with the data's size and the iCE flag; the rest stays.
// No allocation: the rescue file uses it.
void MakeBinaryTextRecord(char* record, uint32_t size, bool ice);

// The same for an XBin picture of a width and height.
void MakeXBinRecord(char* record, uint32_t size, bool ice, int width, int height);

// The same for ANSI escapes of a width and a number of rows.
void MakeAnsiRecord(char* record, uint32_t size, bool ice, int width, int rows);

// The width a record gives a character picture (0 when it gives none).
int SauceColumns(const SauceRecord& record);

}  // namespace tintbox
