/*
 * Builds the Flash control's initial property stream and the browser control's stream as
 * little-endian bytes. FlashPersistStream walks the one property table in order, and
 * BrowserPersistStream writes a short header. Both write the same extent.
 */
#include "core/hosted/flash_properties.h"

#include <string_view>

namespace orlune {
namespace {

// FlashPersistStream writes this table in exactly this order. A nullptr value and u"" value are
// stored differently, so the two must not be swapped.
constexpr FlashProperty kProperties[kFlashPropertyCount] = {
    {"FlashVars", PropertyType::String, u""},
    {"Movie", PropertyType::String, nullptr},
    {"Src", PropertyType::String, nullptr},
    {"WMode", PropertyType::String, u"Window"},
    {"Play", PropertyType::String, u"-1"},
    {"Loop", PropertyType::String, u"-1"},
    {"Quality", PropertyType::String, u"High"},
    {"SAlign", PropertyType::String, u""},
    {"Menu", PropertyType::String, u"-1"},
    {"Base", PropertyType::String, nullptr},
    {"AllowScriptAccess", PropertyType::String, u""},
    {"Scale", PropertyType::String, u"ShowAll"},
    {"DeviceFont", PropertyType::String, u"0"},
    {"EmbedMovie", PropertyType::String, u"0"},
    {"BGColor", PropertyType::String, u"FFFFFF"},
    {"SWRemote", PropertyType::String, nullptr},
    {"MovieData", PropertyType::String, u""},
    {"InlineData", PropertyType::Object, nullptr},
    {"SeamlessTabbing", PropertyType::String, u"1"},
    {"Profile", PropertyType::String, u"0"},
    {"ProfileAddress", PropertyType::String, nullptr},
    {"ProfilePort", PropertyType::String, u"0"},
    {"AllowNetworking", PropertyType::String, u"all"},
    {"AllowFullScreen", PropertyType::String, u"false"},
    {"AllowFullScreenInteractive", PropertyType::String, u"false"},
    {"IsDependent", PropertyType::String, u"-1"},
    {"BrowserZoom", PropertyType::String, u"scale"},
    {"IsTainted", PropertyType::String, u"-1"},
};

// Low byte first (little-endian): 0x1234 is written as 0x34, 0x12.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Four bytes, least significant first.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

// Width comes before height; the unsigned cast keeps the bit pattern of each int32.
void PutExtent(std::vector<std::uint8_t>& out) {
    PutU32(out, static_cast<std::uint32_t>(kControlExtentWidth));
    PutU32(out, static_cast<std::uint32_t>(kControlExtentHeight));
}

}  // namespace

// The table has static storage, so the returned span stays valid for the whole program.
std::span<const FlashProperty, kFlashPropertyCount> FlashInitialProperties() { return kProperties; }

// Reserves the expected size so that appends do not reallocate. Example: WMode's "Window" (6
// characters) becomes a 2-byte type, a length field of 14, 12 bytes of text and a 2-byte zero, 20
// bytes in all.
std::vector<std::uint8_t> FlashPersistStream() {
    std::vector<std::uint8_t> out;
    out.reserve(kFlashStreamSize);
    out.insert(out.end(), kFlashStreamMagic.begin(), kFlashStreamMagic.end());
    PutU32(out, kFlashStreamVersion);
    PutExtent(out);
    for (const FlashProperty& property : kProperties) {
        PutU16(out, static_cast<std::uint16_t>(property.type));
        if (property.type == PropertyType::Object) {
            // An object is stored as 16 zero bytes with no length field.
            out.insert(out.end(), 16, 0);
            continue;
        }
        // No string is stored as length 0 with no closing zero. u"" is stored as length 2 followed
        // by the closing zero alone.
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
    // Only 12 bytes are written; resize pads the rest with zeros up to kBrowserStreamSize.
    out.resize(kBrowserStreamSize, 0);
    return out;
}

}  // namespace orlune
