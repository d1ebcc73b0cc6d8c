#pragma once
// Chunk ids of the 3DS format, shared by the reader and the writer. Only the ids the model
// reader understands plus the ones the writer produces (so that readers can be shown passing
// them over) are named here.

#include <cstdint>

namespace chunk3ds {

// File level.
constexpr uint16_t Main = 0x4D4D;
constexpr uint16_t Version = 0x0002;
constexpr uint16_t Editor = 0x3D3D;
constexpr uint16_t Keyframer = 0xB000;

// Colour and percentage sub-chunks.
constexpr uint16_t ColorFloat = 0x0010;
constexpr uint16_t Color24 = 0x0011;
constexpr uint16_t LinearColor24 = 0x0012;  // the gamma-corrected twin of Color24
constexpr uint16_t PercentInt = 0x0030;
constexpr uint16_t PercentFloat = 0x0031;

// Editor level.
constexpr uint16_t MeshVersion = 0x3D3E;
constexpr uint16_t MasterScale = 0x0100;
constexpr uint16_t AmbientLight = 0x2100;
constexpr uint16_t Material = 0xAFFF;
constexpr uint16_t NamedObject = 0x4000;

// Material level.
constexpr uint16_t MaterialName = 0xA000;
constexpr uint16_t Ambient = 0xA010;
constexpr uint16_t Diffuse = 0xA020;
constexpr uint16_t Specular = 0xA030;
constexpr uint16_t Shininess = 0xA040;
constexpr uint16_t ShininessStrength = 0xA041;
constexpr uint16_t Transparency = 0xA050;
constexpr uint16_t TwoSided = 0xA081;
constexpr uint16_t SelfIllumination = 0xA084;
constexpr uint16_t Shading = 0xA100;
constexpr uint16_t TextureMap = 0xA200;
constexpr uint16_t BumpMap = 0xA230;

// Map level (also met directly inside a material).
constexpr uint16_t MapFileName = 0xA300;
constexpr uint16_t MapTiling = 0xA351;
constexpr uint16_t MapBlur = 0xA353;
constexpr uint16_t MapUScale = 0xA354;
constexpr uint16_t MapVScale = 0xA356;
constexpr uint16_t MapUOffset = 0xA358;
constexpr uint16_t MapVOffset = 0xA35A;
constexpr uint16_t MapRotation = 0xA35C;

// Object level.
constexpr uint16_t TriangleMesh = 0x4100;
constexpr uint16_t Light = 0x4600;
constexpr uint16_t Camera = 0x4700;
constexpr uint16_t ObjectHidden = 0x4010;

// Mesh level.
constexpr uint16_t VertexList = 0x4110;
constexpr uint16_t FaceList = 0x4120;
constexpr uint16_t FaceMaterial = 0x4130;  // nested in FaceList
constexpr uint16_t TexCoords = 0x4140;
constexpr uint16_t SmoothingGroups = 0x4150;  // nested in FaceList
constexpr uint16_t LocalAxis = 0x4160;

// Keyframer level.
constexpr uint16_t KeyframerHeader = 0xB00A;
constexpr uint16_t KeyframerFrames = 0xB008;
constexpr uint16_t ObjectNode = 0xB002;
constexpr uint16_t NodeHeader = 0xB010;
constexpr uint16_t Pivot = 0xB013;
constexpr uint16_t PositionTrack = 0xB020;

}  // namespace chunk3ds
