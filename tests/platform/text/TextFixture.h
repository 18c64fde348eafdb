/*
 * Gives tests a new text system, a style to start from and sample paragraphs to wrap. SetUp sets
 * the asset root first and then builds the system, so whatever the system reads is looked up under
 * that root. The samples are inline constants, so several test files can include them without
 * duplicate definitions.
 */
#pragma once
// A text system reading the fonts the build copied into the assets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/AssetDirectory.h"
#include "platform/text/TextSystem.h"

namespace Platform::Testing {

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::AssetDirectory::SetRoot(LF_ASSETS_DIR);
        text = std::make_unique<Platform::TextSystem>();
    }

    // Returns a fresh copy, so a test can change one field without touching another test's style.
    static Platform::TextStyle Style(std::string font = "Fonts/NotoSans-Bold", float size = 40) {
        Platform::TextStyle style;
        style.font = std::move(font);
        style.size = size;
        return style;
    }

    std::unique_ptr<Platform::TextSystem> text;
};

// Paragraphs written for these tests, one per script the game ships.
namespace Samples {
inline const std::string English =
    "The lantern flickered as the message arrived, and nobody in the room wanted to be the "
    "first to read it aloud.";
inline const std::string Korean =
    "등불이 깜박이는 동안 메시지가 도착했고, 방 안의 누구도 먼저 소리 내어 읽고 싶어 하지 "
    "않았다.";
inline const std::string Japanese =
    "ランタンが揺れたとき、メッセージが届いた。部屋の誰も、最初に声に出して読みたくはなかった。"
    "それでも、夜は静かに続いた。";
// Must stay free of spaces: the Thai wrapping test asserts this before it looks for breaks inside
// the run.
inline const std::string Thai = "ตะเกียงกะพริบขณะที่ข้อความมาถึงและไม่มีใครในห้องอยากเป็นคนแรกที่อ่านออกเสียง";
inline const std::string Vietnamese =
    "Ngọn đèn lồng chập chờn khi tin nhắn đến, và không ai trong phòng muốn là người đầu tiên "
    "đọc to nó.";
inline const std::string Russian =
    "Фонарь мигнул, когда пришло сообщение, и никто в комнате не хотел первым прочитать его "
    "вслух.";
}  // namespace Samples

}  // namespace Platform::Testing
