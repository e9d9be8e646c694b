#pragma once

// How content lies in a package. The baker writes it and the library reads it.
//
// A package is one CBOR array of [key, offset, size] rows, followed by the entries' bytes. It begins with a
// header: the magic, the array's size, and the SHA-256 digest of all that follows the header. A key is
// "kind:name". Structured entries are CBOR too.

#include <array>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sha256.h"
#include "stage/description.h"

namespace nlohmann {

template <typename T>
struct adl_serializer<std::optional<T>> {
    static void to_json(json& out, const std::optional<T>& value) { out = value ? json(*value) : json(); }
    static void from_json(const json& in, std::optional<T>& value) {
        value = in.is_null() ? std::nullopt : std::optional<T>(in.get<T>());
    }
};

}  // namespace nlohmann

namespace pinewood {

constexpr std::string_view kPackageMagic = "Pinewood";
using PackageIndexSize = std::uint32_t;
constexpr std::size_t kPackageHeaderSize = kPackageMagic.size() + sizeof(PackageIndexSize) + sizeof(Sha256);

inline std::string entryKey(std::string_view kind, std::string_view name) {
    return std::string(kind).append(":").append(name);
}

template <typename T>
T unpack(Bytes entry) {
    return nlohmann::json::from_cbor(entry.begin(), entry.end()).get<T>();
}

/// The entry of kind "drawing"; its "png", "cells" and any "half" lie beside it.
struct DrawingHeader {
    Rect box;
    bool opaque = false;
    std::optional<Rect> face;
};

/// The entry of kind "sound"; its "opus" and "loudness" lie beside it.
struct SoundHeader {
    double seconds = 0;
    std::string speaker;
};

#define PINEWOOD_PACKED NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE
PINEWOOD_PACKED(Point, x, y)
PINEWOOD_PACKED(Rect, x, y, w, h)
PINEWOOD_PACKED(Colour, r, g, b, a)
PINEWOOD_PACKED(Caption, text, size, wrapWidth, align, colour, outline)
PINEWOOD_PACKED(DrawingHeader, box, opaque, face)
PINEWOOD_PACKED(SoundHeader, seconds, speaker)
PINEWOOD_PACKED(Pose, x, y, scaleX, scaleY, rotation, alpha)
PINEWOOD_PACKED(Keyframe, frame, pose, ease)
PINEWOOD_PACKED(Life, sway, bob, slide, pulse, twinkle, spin, period, phase)
PINEWOOD_PACKED(HitArea, generousBox, rect)
PINEWOOD_PACKED(FrameRange, first, last)
PINEWOOD_PACKED(Placement, name, symbol, frames, pose, keys, life, entrance, hidden, onFrames, tint, glow,
                input, hit, joint)
PINEWOOD_PACKED(Cue, frame, verb, subject, argument, path, input, count, onlyPass, under)
PINEWOOD_PACKED(Label, name, frame)
PINEWOOD_PACKED(Rig, name, hip, shoulder, neck, headSize, armBone, tail, beat)
PINEWOOD_PACKED(Face, frame, eyes, mouth, talk, browLift, browTilt, extra, drift)
PINEWOOD_PACKED(Figure, rig, layout, frames, once, speed, tracks, faces, fingers, wear)
PINEWOOD_PACKED(ClipDescription, name, frames, labels, children, cues, startsStopped, input, hit, mask,
                caption, fill, fillBox, figure, isCharacter)

}  // namespace pinewood
