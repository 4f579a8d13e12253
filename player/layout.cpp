/*
 * Holds the player window's fixed description as compile-time tables: a component table, the
 * window record built on it, and one caption per SkinText. Each component names its parent by the
 * parent's name string, or by nullptr for a top-level one, and in this table every parent row
 * comes before its children. Both accessors hand out references to these namespace-scope
 * constants, so callers may keep the references for the whole run and no copy is made.
 */
#include "player/layout.h"

namespace orlune {
namespace {

// Shared by Btn_Open and bt_FlashOCX; Btn_Run spells out its own font record, so a change here
// does not reach it.
constexpr FontSpec kButtonFont{u"굴림", 12, true, 0x000000, true, false};

// The two hosted controls both fill Panel_Map with Align::Client, and the three SpeedButtons are
// the only rows that carry a string key after their flags.
constexpr ComponentLayout kComponents[] = {
    {"Panel_TopMenu", ComponentKind::Panel, nullptr, Align::Top, 0, 26, nullptr, {}, kColorWhite,
     TextAlign::Left, false, false, true, false, nullptr, false},
    {"Panel_URL", ComponentKind::Panel, "Panel_TopMenu", Align::Client, 0, 0, nullptr, {}, kColorWhite,
     TextAlign::Left, false, false, false, false, nullptr, false},
    {"StaticText_URL", ComponentKind::StaticText, "Panel_URL", Align::Left, 78, 0, u"URL or DIR",
     {u"Tahoma", 15, false, kColorNavy, false, false}, kNoColor, TextAlign::Center, false, false, false, false,
     nullptr, false},
    {"editURL", ComponentKind::Edit, "Panel_URL", Align::Client, 0, 0, nullptr,
     {u"Arial", 12, false, 0x000000, false, false}, kColorWhite, TextAlign::Left, false, false, false, false,
     nullptr, false},
    {"Btn_Run", ComponentKind::SpeedButton, "Panel_URL", Align::Right, 50, 0, u"이동",
     {u"", 0, false, 0x000000, false, true}, kNoColor, TextAlign::Center, false, true, false, true, "go", false},
    {"Btn_Open", ComponentKind::SpeedButton, "Panel_URL", Align::Right, 50, 0, u"열기", kButtonFont, kNoColor,
     TextAlign::Center, false, false, false, true, "open", false},
    {"bt_FlashOCX", ComponentKind::SpeedButton, "Panel_URL", Align::Right, 118, 0, u"FlashOCX등록", kButtonFont,
     kNoColor, TextAlign::Center, false, false, false, true, "register", true},
    {"Panel_Map", ComponentKind::Panel, nullptr, Align::Client, 0, 0, nullptr, {}, kNoColor, TextAlign::Left,
     false, false, false, false, nullptr, false},
    {"ShockwaveFlash1", ComponentKind::FlashControl, "Panel_Map", Align::Client, 0, 0, nullptr, {}, kNoColor,
     TextAlign::Left, false, false, false, false, nullptr, false},
    {"WebBrowser1", ComponentKind::WebBrowser, "Panel_Map", Align::Client, 0, 0, nullptr, {}, kNoColor,
     TextAlign::Left, true, false, false, false, nullptr, false},
};

// The window record: caption, two size numbers, the window's default font, and the component table
// above.
constexpr PlayerLayout kLayout{u"Orlune/Professional :: SWF Player", 1008, 578,
                               {u"MS Sans Serif", 11, false, 0x000000, false, false}, kComponents};

// The array's length is fixed by kSkinTextCount, so a new SkinText needs both a larger count and
// its row here; listing more rows than the count does not compile.
constexpr std::array<std::pair<SkinText, const char16_t*>, kSkinTextCount> kSkinTexts{{
    {SkinText::MsgBtnYes, u"예"},
    {SkinText::MsgBtnNo, u"아니오"},
    {SkinText::MsgBtnOk, u"확인"},
    {SkinText::MsgBtnCancel, u"취소"},
    {SkinText::FileDlgOpen, u"열기"},
    {SkinText::FileDlgSave, u"저장"},
    {SkinText::MenuMinimize, u"최소화"},
    {SkinText::MenuMaximize, u"최대화"},
    {SkinText::MenuClose, u"닫기"},
    {SkinText::MenuRestore, u"이전 크기로 복원"},
    {SkinText::MenuMinimizeToTray, u"트라이얼 아이콘"},
    {SkinText::MenuRollUp, u"롤업"},
    {SkinText::HintMinimize, u"최소화"},
    {SkinText::HintMaximize, u"최대화"},
    {SkinText::HintClose, u"닫기"},
    {SkinText::HintMinimizeToTray, u"트라이얼 아이콘"},
    {SkinText::HintRollUp, u"롤업"},
    {SkinText::HintSystemMenu, u"시스템 메뉴"},
    {SkinText::CaptionWarning, u"알림"},
    {SkinText::CaptionError, u"오류"},
    {SkinText::CaptionInformation, u"정보"},
    {SkinText::CaptionConfirmation, u"확인"},
}};

}  // namespace

const PlayerLayout& PlayerWindowLayout() { return kLayout; }

const std::array<std::pair<SkinText, const char16_t*>, kSkinTextCount>& PlayerSkinTexts() { return kSkinTexts; }

}  // namespace orlune
