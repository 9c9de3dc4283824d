/*
 * Checks the save reader against a reference file, against records that NrbfRecordBuilder lays out
 * in unusual or wrong ways, and against damaged bytes. In each case the reader must return either
 * the expected record or nothing, with the reason in the error text. One test ties the builder to
 * the reference file byte for byte, so the later tests can change one detail of a known layout.
 * The last test also sends accepted records through the writer and back.
 */
#include "game/core/save/format/SaveDataReader.h"

#include "game/core/save/format/SaveDataWriter.h"
#include "tests/game/core/save/NrbfRecordBuilder.h"
#include "tests/game/core/save/SaveTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

using Tolvane::Core::SaveDataReader;
using Tolvane::Core::SaveDataWriter;
using TolvaneTest::NrbfRecordBuilder;

std::optional<SaveData> Read(const std::vector<std::byte>& bytes, std::string& error) {
    // Callers may reuse one string for several reads, so an old message must not pass for the
    // result of this one.
    error.clear();
    return SaveDataReader::Read(bytes, error);
}

// Reading `bytes` fails with a message that contains `reason`.
void ExpectRefused(const std::vector<std::byte>& bytes, const std::string& reason) {
    std::string error;
    EXPECT_FALSE(Read(bytes, error)) << "accepted, expected: " << reason;
    // Only part of the message is compared, because messages also carry the byte position at which
    // reading stopped.
    EXPECT_NE(error.find(reason), std::string::npos) << "error was: " << error;
}

TEST(SaveDataReader, ReferenceFileReadsAsAFreshRecord) {
    std::string error;
    const auto data = Read(TolvaneTest::FreshSaveFixture(), error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(*data, SaveData{});
    ASSERT_TRUE(data->SoldierTable);
    EXPECT_EQ(data->SoldierTable->size(), 13u);
    EXPECT_EQ(data->SoldierTable->front(), 1);
}

// The builder that the following tests use lays out a fresh record as the reference file does.
TEST(SaveDataReader, TestBuilderMatchesTheReferenceFile) {
    EXPECT_EQ(NrbfRecordBuilder::From(SaveData{}).Build(), TolvaneTest::FreshSaveFixture());
}

TEST(SaveDataReader, ReferenceFileCutAtAnyByteIsRefusedWithAReason) {
    const auto whole = TolvaneTest::FreshSaveFixture();
    // Covers every proper prefix, from the empty file to the one that lacks only the closing byte.
    // Each must be refused with a message that starts with the position, which is what rfind with
    // start 0 tests.
    for (size_t length = 0; length < whole.size(); ++length) {
        const std::vector<std::byte> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        std::string error;
        EXPECT_FALSE(Read(cut, error)) << "cut at " << length;
        EXPECT_EQ(error.rfind("byte ", 0), 0u) << "cut at " << length << ": " << error;
    }
}

TEST(SaveDataReader, AcceptsWhatOtherWritersMayProduce) {
    // Money and the table differ from a fresh record, so a reader that skipped them and returned
    // its defaults would fail the cases below.
    SaveData expected;
    expected.Money = 321;
    expected.SoldierTable = std::vector<int32_t>{0, 2};
    struct Case {
        const char* name;
        NrbfRecordBuilder builder;
        SaveData expected;
    };
    std::vector<Case> cases;
    {
        auto b = NrbfRecordBuilder::From(expected);
        b.LibraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
        cases.push_back({"another library name", b, expected});
    }
    {
        auto b = NrbfRecordBuilder::From(expected);
        // String lengths hold seven bits per byte, so 300 = 2 * 128 + 44 is written as 0xac 0x02,
        // while the usual name of 62 characters needs one byte.
        b.LibraryName = std::string(300, 'L');
        cases.push_back({"a library name with a two-byte length", b, expected});
    }
    {
        auto b = NrbfRecordBuilder::From(expected);
        // Build writes names, types and values from the same list, so all three are reversed
        // together. The reader has to match members by name, not by position.
        std::reverse(b.Members.begin(), b.Members.end());
        cases.push_back({"members in reverse order", b, expected});
    }
    {
        auto b = NrbfRecordBuilder::From(expected);
        b.Find("SoldierTable").ArrayId = 9;
        // The first 9 marks a reference, and the other four bytes are the id 9 in little-endian
        // order. It must equal ArrayId, just as the library ids and the root and class ids below
        // are changed in pairs.
        b.Find("SoldierTable").Value = {9, 9, 0, 0, 0};
        b.LibraryId = b.ClassLibraryId = 5;
        b.RootId = b.ClassId = 4;
        cases.push_back({"other object and library ids", b, expected});
    }
    {
        SaveData noTable = expected;
        noTable.SoldierTable.reset();
        cases.push_back({"an absent soldier table", NrbfRecordBuilder::From(noTable), noTable});
    }
    {
        SaveData longTable = expected;
        longTable.SoldierTable = std::vector<int32_t>(500, 7);
        cases.push_back({"a long soldier table", NrbfRecordBuilder::From(longTable), longTable});
    }
    {
        auto b = NrbfRecordBuilder::From(expected);
        // The expected record still matches because this test left both removed members at their
        // fresh values. Dropping Money instead would lose the 321.
        b.Members.erase(b.Members.begin());  // Level
        b.Members.pop_back();                // WaveLevel
        cases.push_back({"missing members keep their fresh values", b, expected});
    }
    {
        auto b = NrbfRecordBuilder::From(expected);
        // To skip a member the reader must know its width: 8 bytes for a Double or Int64, one to
        // three for this kind of Char, and a length byte plus text for a Decimal. A wrong width
        // would shift everything after it. Version goes in at the front, so all the known values
        // lie behind it.
        b.Raw("PlayTime", 0, 6, std::vector<uint8_t>(8, 0x40));                   // Double
        b.Raw("Initial", 0, 3, {0xe2, 0x82, 0xac});                              // Char, three UTF-8 bytes
        b.Raw("Price", 0, 5, {3, '1', '.', '5'});                                // Decimal, as text
        b.Raw("Flag", 0, 1, {1});                                                // Boolean
        b.Members.insert(b.Members.begin(), NrbfRecordBuilder::Member{"Version", 0, 9, std::vector<uint8_t>(8, 1), std::nullopt, 0});  // Int64
        cases.push_back({"extra primitive members are skipped", b, expected});
    }
    for (const Case& c : cases) {
        std::string error;
        const auto data = Read(c.builder.Build(), error);
        ASSERT_TRUE(data) << c.name << ": " << error;
        EXPECT_EQ(*data, c.expected) << c.name;
    }
}

TEST(SaveDataReader, NullSoldierTableInTheReferenceLayoutReadsAsAbsent) {
    // The reference file with its member reference replaced by an object null and the array gone.
    auto bytes = TolvaneTest::FreshSaveFixture();
    // A reference as it stands among the member values: the marker 9, then object id 3 as four
    // little-endian bytes.
    const std::vector<std::byte> reference{std::byte{9}, std::byte{3}, std::byte{0}, std::byte{0}, std::byte{0}};
    const auto at = std::search(bytes.begin(), bytes.end(), reference.begin(), reference.end());
    ASSERT_NE(at, bytes.end());
    // The array record is a type byte, a 4-byte id, a 4-byte length and an element type byte, 10
    // in all, then 13 elements of 4 bytes. These 62 bytes end just before the closing byte of the
    // file.
    const auto arrayStart = bytes.end() - 1 - (10 + 13 * 4);
    ASSERT_EQ(*arrayStart, std::byte{15});
    // The later range is erased first, because erasing from a vector leaves iterators before the
    // erased place valid, and the one to the reference is still needed.
    bytes.erase(arrayStart, bytes.end() - 1);
    *at = std::byte{10};
    // A null is a single byte, so the four id bytes of the old reference have to go as well.
    bytes.erase(at + 1, at + 5);

    std::string error;
    const auto data = Read(bytes, error);
    ASSERT_TRUE(data) << error;
    SaveData expected;
    expected.SoldierTable.reset();
    EXPECT_EQ(*data, expected);
    EXPECT_EQ(bytes, SaveDataWriter::Write(expected));
}

TEST(SaveDataReader, RefusesDamagedOrForeignRecordsWithTheReason) {
    const SaveData fresh;
    struct Case {
        NrbfRecordBuilder builder;
        std::string reason;
    };
    std::vector<Case> cases;
    // Each case starts from a fresh record and makes one change, so the expected reason can only
    // come from that change.
    const auto with = [&](auto change, std::string reason) {
        auto b = NrbfRecordBuilder::From(fresh);
        change(b);
        cases.push_back({b, std::move(reason)});
    };
    with([](NrbfRecordBuilder& b) { b.ClassName = "PlayerPrefs"; }, "holds a 'PlayerPrefs' record, not SaveData");
    with([](NrbfRecordBuilder& b) { b.ClassId = 2; }, "names object 1 as the root");
    with([](NrbfRecordBuilder& b) { b.ClassLibraryId = 7; }, "names library 7, which the file does not declare");
    // Only the type byte changes and the value keeps its four bytes. The reader has to refuse on
    // the declared type, before it takes eight bytes for the value.
    with([](NrbfRecordBuilder& b) { b.Find("Money").Primitive = 9; }, "'Money' is stored as Int64, but SaveData keeps it as Int32");
    with([](NrbfRecordBuilder& b) { b.Find("MolotovUnlocked").Primitive = 8; }, "'MolotovUnlocked' is stored as Int32");
    with([](NrbfRecordBuilder& b) { b.Find("SoldierTable").Primitive = 9; }, "stored as array of Int64");
    with([](NrbfRecordBuilder& b) { b.Find("MolotovUnlocked").Value = {2}; }, "'MolotovUnlocked' holds 2, which is not a boolean");
    with([](NrbfRecordBuilder& b) { b.Int32("Money", 5); }, "'Money' appears more than once");
    with([](NrbfRecordBuilder& b) { b.Raw("Name", 1, std::nullopt, {6, 4, 0, 0, 0, 1, 'x'}); },
         "extra member 'Name' (String) is not a primitive value");
    with([](NrbfRecordBuilder& b) { b.Find("SoldierTable").Value = {6, 3, 0, 0, 0}; },
         "'SoldierTable' is neither a reference to an array nor null");
    // The member still holds its reference to object 3, but Build now writes no array record for
    // it. The next case is the reverse: the array is there under id 4, while the member still asks
    // for 3.
    with([](NrbfRecordBuilder& b) { b.Find("SoldierTable").Array.reset(); }, "refers to object 3, which the file does not hold");
    with([](NrbfRecordBuilder& b) { b.Find("SoldierTable").ArrayId = 4; }, "array object 4, which no member refers to");
    with([](NrbfRecordBuilder& b) { b.Raw("Extra", 9, std::nullopt, {}); }, "unknown binary type 9");
    for (const Case& c : cases) ExpectRefused(c.builder.Build(), c.reason);
}

// Writes `value` as a little-endian int32 at `offset`.
void Poke(std::vector<std::byte>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<std::byte>(value >> (8 * i));
}

TEST(SaveDataReader, RefusesLengthsAndCountsLargerThanTheFile) {
    const auto fresh = TolvaneTest::FreshSaveFixture();
    // These offsets follow from the layout. The header takes 1 + 4 * 4 = 17 bytes, and a record
    // byte and the library id bring the name length to 22. After the 62 characters, at 85, come a
    // record byte, a 4-byte id, a length byte and the 8 letters of SaveData, which puts the member
    // count at 99 = 0x63.
    constexpr size_t libraryNameLength = 22;
    constexpr size_t memberCount = 0x63;
    // Counted from the end: the closing byte, 13 elements of 4 bytes, the element type byte and
    // the length field itself.
    const size_t arrayLength = fresh.size() - 1 - 13 * 4 - 1 - 4;
    struct Case {
        const char* what;
        size_t offset;
        std::vector<uint8_t> bytes;
        std::string reason;
    };
    // In a five-byte length the last byte supplies bits 28 and up: 0x07 gives 2^31-1, and 0x0f
    // also sets bit 31. Five bytes of 0x80 all announce another one, so the length would need a
    // sixth. The array of 14 is the closest miss: it needs 56 bytes, but only 53 follow the
    // element type byte. Offset 9 is the major version, after the record byte and two ids.
    const std::vector<Case> cases{
        {"library name of 2^31-1", libraryNameLength, {0xff, 0xff, 0xff, 0xff, 0x07}, "bytes long, but only"},
        {"library name past 31 bits", libraryNameLength, {0xff, 0xff, 0xff, 0xff, 0x0f}, "is not a valid length"},
        {"library name of six length bytes", libraryNameLength, {0x80, 0x80, 0x80, 0x80, 0x80}, "is not a valid length"},
        {"member count of 2^31-1", memberCount, {0xff, 0xff, 0xff, 0x7f}, "does not fit in the bytes left"},
        {"negative member count", memberCount, {0xff, 0xff, 0xff, 0xff}, "does not fit in the bytes left"},
        {"array of 2^31-1 elements", arrayLength, {0xff, 0xff, 0xff, 0x7f}, "more than the bytes left can hold"},
        {"array of 14 elements", arrayLength, {14, 0, 0, 0}, "more than the bytes left can hold"},
        {"negative array length", arrayLength, {0xff, 0xff, 0xff, 0xff}, "more than the bytes left can hold"},
        {"format version 2", 9, {2, 0, 0, 0}, "format version 2.0 is not supported"},
        {"another first record", 0, {5}, "does not begin with a serialization header"},
    };
    // Guards the offsets: if the layout moved, the changes below would hit other bytes and test
    // something else.
    ASSERT_EQ(std::to_integer<int>(fresh[libraryNameLength]), 62);
    ASSERT_EQ(std::to_integer<int>(fresh[memberCount]), 27);
    ASSERT_EQ(std::to_integer<int>(fresh[arrayLength]), 13);
    for (const Case& c : cases) {
        auto bytes = fresh;
        // Bytes are overwritten in place, so the file keeps its size and only the claimed length
        // is wrong.
        for (size_t i = 0; i < c.bytes.size(); ++i) bytes.at(c.offset + i) = static_cast<std::byte>(c.bytes[i]);
        SCOPED_TRACE(c.what);
        ExpectRefused(bytes, c.reason);
    }
    auto hugeTable = fresh;
    // 0x40000000 elements of 4 bytes make 2^32, which wraps to 0 in 32-bit arithmetic. A size
    // check that multiplied in 32 bits would let this count through.
    Poke(hugeTable, arrayLength, 0x40000000);  // 4 GiB of elements, were it believed
    ExpectRefused(hugeTable, "more than the bytes left can hold");
}

// Whatever a damaged file holds, the reader either refuses it with a reason or returns a record
// that survives being written and read again.
TEST(SaveDataReader, DamagedAndRandomBytesNeverBreakIt) {
    const auto fresh = TolvaneTest::FreshSaveFixture();
    // The seed is fixed and the raw generator output is used, so each run tests the same bytes and
    // a failure can be repeated.
    std::mt19937 random{20240601};
    const auto check = [](const std::vector<std::byte>& bytes) {
        std::string error;
        const auto data = Read(bytes, error);
        if (!data) {
            EXPECT_FALSE(error.empty());
            return;
        }
        // Damage can still leave a readable record, for instance with another number in a member.
        // Such a record is not compared with the fresh one; it only has to come back equal after
        // writing and reading.
        const auto again = Read(SaveDataWriter::Write(*data), error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ(*again, *data);
    };
    for (size_t offset = 0; offset < fresh.size(); ++offset) {
        // These values sit at the edges: 0x7f and 0x80 lie on either side of the bit that
        // continues a string length and, in the top byte of an int32, of the sign.
        for (const uint8_t value : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
            auto bytes = fresh;
            bytes[offset] = static_cast<std::byte>(value);
            check(bytes);
        }
    }
    for (int round = 0; round < 500; ++round) {
        // Sizes run from 0 to 1199, so an empty file can occur, and the first byte may only be set
        // after a check for that.
        std::vector<std::byte> bytes(random() % 1200);
        for (std::byte& b : bytes) b = static_cast<std::byte>(random());
        if (!bytes.empty() && round % 2 == 0) bytes[0] = std::byte{0};  // past the first check
        check(bytes);
    }
}

}  // namespace
