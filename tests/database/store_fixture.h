#pragma once
// A fresh data directory per test, helpers to build discs and to read the files back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "database/records.h"

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string path(const std::string& name) const { return dir + "/" + name; }
  std::string dir;  // the data directory, without its final "/"
};

// A disc with n tracks named "Song i", lengths 1000 * i frames, programme n..1.
DiscRecord makeDisc(std::uint32_t key, int n, const std::string& artist = "Artist",
                    const std::string& title = "Title");
// Saves disc as a new record (inDatabase 0); returns saveEditDisc's result.
bool saveNew(const DiscRecord& disc);
// Every disc by position, as loadDiscAt gives it.
std::vector<DiscRecord> loadAll();
// The stored fields of two records agree (key, texts, counts, flags, programme, tracks).
void expectSameStored(const DiscRecord& expected, const DiscRecord& actual);

std::vector<char> readBytes(const std::string& file);
void writeBytes(const std::string& file, const std::vector<char>& bytes);
long fileSize(const std::string& file);  // -1 when absent
bool fileExists(const std::string& file);
// The texts of the failures the store has shown so far.
std::vector<std::string> shownTexts();
void clearShownTexts();

// Raw writers for files built by hand.
void appendValue(std::vector<char>& bytes, const void* value, std::size_t size);
template <typename T>
void append(std::vector<char>& bytes, const T& value) {
  appendValue(bytes, &value, sizeof value);
}
