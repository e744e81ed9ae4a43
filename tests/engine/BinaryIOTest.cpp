/*
 * Checks the binary encoding from both sides: BinaryWriter builds a byte buffer, and BinaryReader
 * takes the values back in the order they were written. Hand-made byte vectors stand in for
 * damaged input, on which the reader must throw ReadError.
 */
#include <gtest/gtest.h>

#include "engine/io/BinaryIO.h"

using namespace engine;

TEST(BinaryIO, RoundTripsEveryKindLittleEndian) {
    BinaryWriter w;
    w.writeInt32(-2);
    w.writeInt64(1ll << 40);
    w.writeFloat(123.5f);
    w.writeDouble(0.25);
    w.writeBool(true);
    w.writeString("保存");
    w.writeString(std::string(200, 'a'));
    const auto& b = w.bytes();
    // As a 32-bit two's complement number, -2 is 0xFFFFFFFE, so the low byte 0xFE comes first and
    // the top byte 0xFF sits at index 3.
    EXPECT_EQ(b[0], 0xFE);
    EXPECT_EQ(b[3], 0xFF);
    BinaryReader r(b);
    EXPECT_EQ(r.readInt32(), -2);
    EXPECT_EQ(r.readInt64(), 1ll << 40);
    EXPECT_EQ(r.readFloat(), 123.5f);
    EXPECT_EQ(r.readDouble(), 0.25);
    EXPECT_TRUE(r.readBool());
    EXPECT_EQ(r.readString(), "保存");
    EXPECT_EQ(r.readString(), std::string(200, 'a'));
    EXPECT_TRUE(r.atEnd());
}

TEST(BinaryIO, StringLengthUsesSevenBitGroups) {
    BinaryWriter w;
    w.writeString(std::string(200, 'x'));
    EXPECT_EQ(w.bytes()[0], 0xC8);  // 200 = 0x48 | 0x80, then 1
    EXPECT_EQ(w.bytes()[1], 0x01);
    // Two prefix bytes and 200 characters, with no terminator.
    EXPECT_EQ(w.size(), 202u);
}

TEST(BinaryIO, ReaderRefusesCountsAndLengthsBeyondTheBytesLeft) {
    {
        BinaryWriter w;
        w.writeInt32(1000);  // a count of 1,000 with nothing behind it
        BinaryReader r(w.bytes());
        EXPECT_THROW(r.readCount(4), ReadError);
    }
    {
        BinaryWriter w;
        w.writeInt32(-1);
        BinaryReader r(w.bytes());
        EXPECT_THROW(r.readCount(), ReadError);
    }
    {
        std::vector<uint8_t> bytes = {0x7F, 'a', 'b'};  // a string of 127 bytes, 2 present
        BinaryReader r(bytes);
        EXPECT_THROW(r.readString(), ReadError);
    }
    {
        std::vector<uint8_t> bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};  // a length prefix that never ends
        BinaryReader r(bytes);
        EXPECT_THROW(r.readString(), ReadError);
    }
    {
        std::vector<uint8_t> bytes = {1, 2, 3};
        BinaryReader r(bytes);
        EXPECT_THROW(r.readInt32(), ReadError);
        // A failed read consumes nothing: three bytes are too few for an int32, and the position
        // stays at 0.
        EXPECT_EQ(r.position(), 0u);
    }
}
