// SPDX-License-Identifier: GPL-2.0-or-later
#include "files/RescueFile.h"

#include <errno.h>
#include <signal.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console/VisibleText.h"
#include "files/FileFaults.h"
#include "host/WriteAll.h"
#include "editor/PageView.h"
#include "formats/ArtFiles.h"
#include "host/HostFiles.h"
#include "formats/Sauce.h"
#include "formats/ScreenFormats.h"
#include "formats/ArtReaders.h"

namespace tintbox {

namespace {

constexpr size_t PathBytes = 4096;

// Filled at start; the signal path only reads them.
char currentDir[PathBytes];
char homeDir[PathBytes];
char tempDir[PathBytes];
char rescuedName[PathBytes];
// The rescue's name, and the names of a file a save cut short left damaged
// and of the copy of its old bytes, each may be shown escaped.
char message[3 * 4 * PathBytes + 256];
// The page's bytes: heart code, binary text or XBin (ANSI escapes have a
// buffer of their own). Untouched, the buffer takes no memory.
constexpr size_t CellsMaxBytes = XBinBytesFor(MaxPageWidth, MaxPageHeight);
char pageBuffer[HeartScreenMaxBytes > CellsMaxBytes ? HeartScreenMaxBytes : CellsMaxBytes];
char recordBuffer[SauceRecordBytes];
// A blank record, made at start, for a binary-text rescue of a page that came with none.
SauceRecord blankRecord;
constexpr std::string_view CommentId = "COMNT";

// What a rescue file holds: the page's bytes (in pageBuffer, or ANSI
// escapes streamed as they are made), then but for heart code a 0x1A, the
// comment block read and the record.
struct RescueBytes {
  const char* extension;
  size_t size;
  const std::vector<std::string>* comments;
  bool record;
  bool ansi;
};

// ANSI escapes have no bound a buffer could hold: they go out in pieces
// through a buffer of their own.
struct AnsiStream {
  int fd = -1;
  size_t held = 0;
  size_t size = 0;  // every byte so far, written or counted
  bool failed = false;
};
char ansiBuffer[64 * 1024];

bool FlushAnsi(AnsiStream& stream) {
  if (stream.held > 0 && !stream.failed && !WriteAll(stream.fd, ansiBuffer, stream.held)) stream.failed = true;
  stream.held = 0;
  return !stream.failed;
}

void PutAnsi(void* context, std::string_view piece) {
  AnsiStream& stream = *static_cast<AnsiStream*>(context);
  stream.size += piece.size();
  if (stream.fd < 0) return;  // only counted
  for (char byte : piece) {
    if (stream.held == sizeof ansiBuffer) FlushAnsi(stream);
    ansiBuffer[stream.held++] = byte;
  }
}

size_t AnsiBytesOf(const PageGrid& page) {
  AnsiStream counted;
  EncodeAnsiScreen(page, PutAnsi, &counted);
  return counted.size;
}

bool WriteAnsi(int fd, const PageGrid& page) {
  AnsiStream stream;
  stream.fd = fd;
  EncodeAnsiScreen(page, PutAnsi, &stream);
  return FlushAnsi(stream);
}

// The comment block as the record read held it: each line 64 bytes.
bool WriteComments(int fd, const std::vector<std::string>& comments) {
  if (comments.empty()) return true;
  if (!WriteAll(fd, CommentId.data(), CommentId.size())) return false;
  for (size_t i = 0; i < comments.size() && i < 255; ++i) {
    static constexpr char Spaces[SauceCommentBytes + 1] = "                                                                ";
    const std::string& line = comments[i];
    const size_t length = line.size() < SauceCommentBytes ? line.size() : SauceCommentBytes;
    if (!WriteAll(fd, line.data(), length) || !WriteAll(fd, Spaces, SauceCommentBytes - length)) return false;
  }
  return true;
}

// Appends text to a NUL-terminated buffer of PathBytes-sized storage; false when it does not fit.
bool Append(char* out, size_t capacity, size_t& length, const char* text) {
  for (; *text; ++text) {
    if (length + 1 >= capacity) return false;
    out[length++] = *text;
  }
  out[length] = '\0';
  return true;
}

void CopyInto(char* out, const char* text) {
  size_t length = 0;
  out[0] = '\0';
  if (text != nullptr && !Append(out, PathBytes, length, text)) out[0] = '\0';
}

// "RESCUE.HTC" for 0, "RESCUE<n>.HTC" for 1..99 (or .BIN), in the directory.
bool BuildName(char* out, const char* directory, int n, const char* extension) {
  size_t length = 0;
  out[0] = '\0';
  if (!Append(out, PathBytes, length, directory)) return false;
  if (length > 0 && out[length - 1] != '/' && !Append(out, PathBytes, length, "/")) return false;
  if (!Append(out, PathBytes, length, "RESCUE")) return false;
  char digits[3] = {0, 0, 0};
  if (n >= 10) {
    digits[0] = static_cast<char>('0' + n / 10);
    digits[1] = static_cast<char>('0' + n % 10);
  } else if (n > 0) {
    digits[0] = static_cast<char>('0' + n);
  }
  return Append(out, PathBytes, length, digits) && Append(out, PathBytes, length, extension);
}

// Tries the free names of one directory; false when the directory takes no file.
bool RescueInto(const char* directory, const RescueBytes& bytes) {
  if (directory[0] == '\0') return false;
  for (int n = 0; n <= 99; ++n) {
    if (!BuildName(rescuedName, directory, n, bytes.extension)) return false;
    int fd = open(rescuedName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    bool written = bytes.ansi ? WriteAnsi(fd, Page) : WriteAll(fd, pageBuffer, bytes.size);
    if (bytes.record) {
      written = written && WriteAll(fd, "\x1a", 1) && (bytes.comments == nullptr || WriteComments(fd, *bytes.comments)) &&
                WriteAll(fd, recordBuffer, SauceRecordBytes);
    }
    if (close(fd) != 0) written = false;
    if (written) return true;
    unlink(rescuedName);  // a part-written rescue would only mislead
    return false;
  }
  return false;
}

}  // namespace

void PrepareRescue(const char* currentDirectory, const char* homeDirectory, const char* temporaryDirectory) {
  CopyInto(currentDir, currentDirectory);
  CopyInto(homeDir, homeDirectory);
  CopyInto(tempDir, temporaryDirectory);
  blankRecord = SauceRecord::Blank();
}

void PrepareRescue() {
  char cwd[PathBytes];
  const char* current = getcwd(cwd, sizeof cwd) != nullptr ? cwd : ".";
  const char* temp = std::getenv("TMPDIR");
  PrepareRescue(current, std::getenv("HOME"), temp != nullptr && temp[0] != '\0' ? temp : "/tmp");
}

const char* WriteRescueFile() {
  if (IsBlankPage(Page)) return nullptr;
  RescueBytes bytes{".HTC", 0, nullptr, false, false};
  const bool standard = Page.width == StandardWidth;
  const bool ownColors = !Page.rgbCells.empty();
  const bool ownFont = !Page.font.glyphs.empty();
  if (standard && !HeartCodeLossesOf(Page).Any() && !Page.sauce && !ownFont) {
    bytes.size = EncodeHeartScreen(Page, pageBuffer, sizeof pageBuffer);
  } else {
    // Heart code would lose colours, glyphs, the file's record, its font or
    // columns. Cells of 24-bit colours go as ANSI escapes, which keep them
    // and the palette's colours (unless a glyph would act as a control or
    // the page has a font of its own); the rest as binary text, or XBin
    // where the width, the palette or the font needs it. Each keeps every
    // cell, and the record goes after it.
    bytes.record = true;
    const bool ice = Page.brightBackgrounds && HasHighBackgrounds(Page);
    if (Page.sauce) {
      EncodeSauceRecord(*Page.sauce, recordBuffer);
      bytes.comments = &Page.sauce->comments;
    } else {
      EncodeSauceRecord(blankRecord, recordBuffer);
    }
    if (ownColors && !ownFont && !AnsiLossesOf(Page).Any()) {
      bytes.extension = ".ANS";
      bytes.ansi = true;
      bytes.size = AnsiBytesOf(Page);
      MakeAnsiRecord(recordBuffer, static_cast<uint32_t>(bytes.size), ice, Page.width, LastUsedRow(Page, false));
    } else if (standard && !ownFont && HasOnlyVgaColors(Page)) {
      bytes.extension = ".BIN";
      bytes.size = EncodeBinaryText(Page, pageBuffer, sizeof pageBuffer);
      MakeBinaryTextRecord(recordBuffer, static_cast<uint32_t>(bytes.size), ice);
    } else {
      bytes.extension = ".XB";
      bytes.size = EncodeXBin(Page, pageBuffer, sizeof pageBuffer);
      MakeXBinRecord(recordBuffer, static_cast<uint32_t>(bytes.size), ice, Page.width, RowsToWrite(Page));
    }
  }
  for (const char* directory : {currentDir, homeDir, tempDir})
    if (RescueInto(directory, bytes)) return rescuedName;
  return nullptr;
}

const char* RescueReport() {
  size_t length = 0;
  message[0] = '\0';
  if (!IsBlankPage(Page)) {
    const char* name = WriteRescueFile();
    if (name == nullptr) {
      Append(message, sizeof message, length,
             "tintbox: the page could not be saved: neither the current, the home nor the temporary directory "
             "took a rescue file\n");
    } else {
      Append(message, sizeof message, length, "tintbox: the page was saved in ");
      length = AppendVisible(message, sizeof message, length, name);
      Append(message, sizeof message, length, "\n");
    }
  }
  // Beside it, where the old bytes of a file a save cut short left damaged are.
  length = AppendOldBytesKeptAtEnd(message, sizeof message, length);
  return length == 0 ? nullptr : message;
}

const char* RescuePage(int) {
  AbandonUnfinishedSave();
  // One rescue for one end, however many signals announce it.
  static volatile sig_atomic_t started = 0;
  if (started) return nullptr;
  started = 1;
  return RescueReport();
}

}  // namespace tintbox
