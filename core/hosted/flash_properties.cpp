#include "core/hosted/flash_properties.h"

#include <string_view>

namespace orlune {
namespace {

constexpr FlashProperty kProperties[kFlashPropertyCount] = {
    {"FlashVars", PropertyType::Text, u""},
    {"Movie", PropertyType::Text, nullptr},
    {"Src", PropertyType::Text, nullptr},
    {"WMode", PropertyType::Text, u"Window"},
    {"Play", PropertyType::Text, u"-1"},
    {"Loop", PropertyType::Text, u"-1"},
    {"Quality", PropertyType::Text, u"High"},
    {"SAlign", PropertyType::Text, u""},
    {"Menu", PropertyType::Text, u"-1"},
    {"Base", PropertyType::Text, nullptr},
    {"AllowScriptAccess", PropertyType::Text, u""},
    {"Scale", PropertyType::Text, u"ShowAll"},
    {"DeviceFont", PropertyType::Text, u"0"},
    {"EmbedMovie", PropertyType::Text, u"0"},
    {"BGColor", PropertyType::Text, u"FFFFFF"},
    {"SWRemote", PropertyType::Text, nullptr},
    {"MovieData", PropertyType::Text, u""},
    {"InlineData", PropertyType::Object, nullptr},
    {"SeamlessTabbing", PropertyType::Text, u"1"},
    {"Profile", PropertyType::Text, u"0"},
    {"ProfileAddress", PropertyType::Text, nullptr},
    {"ProfilePort", PropertyType::Text, u"0"},
    {"AllowNetworking", PropertyType::Text, u"all"},
    {"AllowFullScreen", PropertyType::Text, u"false"},
    {"AllowFullScreenInteractive", PropertyType::Text, u"false"},
    {"IsDependent", PropertyType::Text, u"-1"},
    {"BrowserZoom", PropertyType::Text, u"scale"},
    {"IsTainted", PropertyType::Text, u"-1"},
};

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

void PutExtent(std::vector<std::uint8_t>& out) {
    PutU32(out, static_cast<std::uint32_t>(kControlExtentWidth));
    PutU32(out, static_cast<std::uint32_t>(kControlExtentHeight));
}

}  // namespace

std::span<const FlashProperty, kFlashPropertyCount> FlashInitialProperties() { return kProperties; }

std::vector<std::uint8_t> FlashPersistStream() {
    std::vector<std::uint8_t> out;
    out.reserve(kFlashStreamSize);
    out.insert(out.end(), kFlashStreamMagic.begin(), kFlashStreamMagic.end());
    PutU32(out, kFlashStreamVersion);
    PutExtent(out);
    for (const FlashProperty& property : kProperties) {
        PutU16(out, static_cast<std::uint16_t>(property.type));
        if (property.type == PropertyType::Object) {
            out.insert(out.end(), 16, 0);
            continue;
        }
        if (property.value == nullptr) {
            PutU32(out, 0);
            continue;
        }
        const std::u16string_view text(property.value);
        PutU32(out, static_cast<std::uint32_t>((text.size() + 1) * 2));
        for (const char16_t c : text) PutU16(out, static_cast<std::uint16_t>(c));
        PutU16(out, 0);
    }
    return out;
}

std::vector<std::uint8_t> BrowserPersistStream() {
    std::vector<std::uint8_t> out;
    out.reserve(kBrowserStreamSize);
    PutU32(out, 76);
    PutExtent(out);
    out.resize(kBrowserStreamSize, 0);
    return out;
}

}  // namespace orlune
