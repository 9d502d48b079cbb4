/*
 * Holds the table that gives each settings field its name, byte offset in the 952-byte file image,
 * kind, default, and the window and box it is edited in, and does every conversion by walking that
 * table. DefaultSettings, SettingsImage and SettingsFromImage each loop over the rows and reach
 * the record's members through the member pointer that the row's kind selects. Numbers are stored
 * little-endian at their offsets. Folders are stored as fixed fields padded with blanks.
 */
#include "settings/settings_record.h"

#include "base/text_helpers.h"
#include "settings/window_controls.h"

#include <algorithm>
#include <cstring>

namespace vorna {
namespace {

using R = Settings;

// A folder row has no default, no window and no box; only its folder member pointer is set, so
// code must choose the pointer by kind.
SettingsField Folder(const char* name, std::size_t offset, FolderField R::*member) {
  return {name, offset, FieldKind::Folder, 0, EditedIn::Nowhere, 0, member, nullptr, nullptr};
}

// A float row carries its default and the window and box it is edited in; only its number member
// pointer is set.
SettingsField Number(const char* name, std::size_t offset, float R::*member, float defaultValue,
                     EditedIn editedIn, int boxId) {
  return {name, offset, FieldKind::Float, defaultValue, editedIn, boxId, nullptr, member, nullptr};
}

constexpr EditedIn kMain = EditedIn::MainWindow;
constexpr EditedIn kDialog = EditedIn::SettingsDialog;
constexpr EditedIn kNowhere = EditedIn::Nowhere;

// The offsets follow the image: folder fields at 0, 256 and 512, then a four-byte float every 4
// bytes from 768 to 944, and the bar count as a 32-bit integer at 948, ending at 952. Rows marked
// kNowhere keep a default and a place in the image but appear in no window's list. The bar count's
// default is held as the float 20.0f.
std::vector<SettingsField> BuildTable() {
  return {
      Folder("ReservedPath", 0, &R::ReservedPath),
      Folder("TestFileFolderField", 256, &R::TestFileFolderField),
      Folder("BmpFolderField", 512, &R::BmpFolderField),
      Number("GeoResLimitLow", 768, &R::GeoResLimitLow, 820.0f, kMain, kGeoResLimitLowBox),
      Number("GeoResLimitHigh", 772, &R::GeoResLimitHigh, 980.0f, kMain, kGeoResLimitHighBox),
      Number("GeoLkgLimit", 776, &R::GeoLkgLimit, 1.0f, kMain, kGeoLkgLimitBox),
      Number("GeoPulseLimitLow", 780, &R::GeoPulseLimitLow, 0.0f, kMain, kGeoPulseLimitLowBox),
      Number("GeoPulseLimitHigh", 784, &R::GeoPulseLimitHigh, 1.0f, kMain, kGeoPulseLimitHighBox),
      Number("GndNoiseLimitHigh", 788, &R::GndNoiseLimitHigh, 25.0f, kMain, kGndNoiseLimitHighBox),
      Number("SysNoiseLimitHigh", 792, &R::SysNoiseLimitHigh, 4.5f, kDialog, kSysNoiseLimitHighBox),
      Number("SysPulseLimitLow", 796, &R::SysPulseLimitLow, 203.35f, kDialog, kSysPulseLimitLowBox),
      Number("SysPulseLimitHigh", 800, &R::SysPulseLimitHigh, 211.65f, kDialog, kSysPulseLimitHighBox),
      Number("CrossfeedLimit", 804, &R::CrossfeedLimit, -200.0f, kDialog, kCrossfeedLimitBox),
      Number("CrossfeedSpare", 808, &R::CrossfeedSpare, -100.0f, kNowhere, 0),
      Number("GainMatchLimitLow", 812, &R::GainMatchLimitLow, -0.025f, kDialog, kGainMatchLimitLowBox),
      Number("GainMatchLimitHigh", 816, &R::GainMatchLimitHigh, 0.025f, kDialog, kGainMatchLimitHighBox),
      Number("CmrrLimit", 820, &R::CmrrLimit, -200.0f, kDialog, kCmrrLimitBox),
      Number("CmrrSpare", 824, &R::CmrrSpare, -100.0f, kNowhere, 0),
      Number("DcOffsetLimitLow", 828, &R::DcOffsetLimitLow, -1.5f, kDialog, kDcOffsetLimitLowBox),
      Number("DcOffsetLimitHigh", 832, &R::DcOffsetLimitHigh, 1.5f, kDialog, kDcOffsetLimitHighBox),
      Number("DynRangeLimitLow", 836, &R::DynRangeLimitLow, -1.0f, kDialog, kDynRangeLimitLowBox),
      Number("DynRangeSpare", 840, &R::DynRangeSpare, 116.0f, kNowhere, 0),
      Number("DistortionSpare", 844, &R::DistortionSpare, -1.0f, kNowhere, 0),
      Number("DistortionLimitHigh", 848, &R::DistortionLimitHigh, 0.0055f, kDialog, kDistortionLimitHighBox),
      Number("GeoResDisplayLow", 852, &R::GeoResDisplayLow, 800.0f, kMain, kGeoResDisplayLowBox),
      Number("GeoResDisplayHigh", 856, &R::GeoResDisplayHigh, 1000.0f, kMain, kGeoResDisplayHighBox),
      Number("GeoLkgDisplayLow", 860, &R::GeoLkgDisplayLow, 0.0f, kMain, kGeoLkgDisplayLowBox),
      Number("GeoLkgDisplayHigh", 864, &R::GeoLkgDisplayHigh, 8.0f, kMain, kGeoLkgDisplayHighBox),
      Number("GeoPulseDisplayLow", 868, &R::GeoPulseDisplayLow, 0.65f, kMain, kGeoPulseDisplayLowBox),
      Number("GeoPulseDisplayHigh", 872, &R::GeoPulseDisplayHigh, 0.8f, kMain, kGeoPulseDisplayHighBox),
      Number("GndNoiseDisplayLow", 876, &R::GndNoiseDisplayLow, 0.0f, kMain, kGndNoiseDisplayLowBox),
      Number("GndNoiseDisplayHigh", 880, &R::GndNoiseDisplayHigh, 100.0f, kMain, kGndNoiseDisplayHighBox),
      Number("SysNoiseDisplayLow", 884, &R::SysNoiseDisplayLow, 0.0f, kDialog, kSysNoiseDisplayLowBox),
      Number("SysNoiseDisplayHigh", 888, &R::SysNoiseDisplayHigh, 10.0f, kDialog, kSysNoiseDisplayHighBox),
      Number("SysPulseDisplayLow", 892, &R::SysPulseDisplayLow, 150.0f, kDialog, kSysPulseDisplayLowBox),
      Number("SysPulseDisplayHigh", 896, &R::SysPulseDisplayHigh, 200.0f, kDialog, kSysPulseDisplayHighBox),
      Number("CrossfeedDisplayLow", 900, &R::CrossfeedDisplayLow, -130.0f, kDialog, kCrossfeedDisplayLowBox),
      Number("CrossfeedDisplayHigh", 904, &R::CrossfeedDisplayHigh, -90.0f, kDialog, kCrossfeedDisplayHighBox),
      Number("GainMatchDisplayLow", 908, &R::GainMatchDisplayLow, -0.03f, kDialog, kGainMatchDisplayLowBox),
      Number("GainMatchDisplayHigh", 912, &R::GainMatchDisplayHigh, 0.03f, kDialog, kGainMatchDisplayHighBox),
      Number("CmrrDisplayLow", 916, &R::CmrrDisplayLow, -130.0f, kDialog, kCmrrDisplayLowBox),
      Number("CmrrDisplayHigh", 920, &R::CmrrDisplayHigh, -90.0f, kDialog, kCmrrDisplayHighBox),
      Number("DcOffsetDisplayLow", 924, &R::DcOffsetDisplayLow, -3.0f, kDialog, kDcOffsetDisplayLowBox),
      Number("DcOffsetDisplayHigh", 928, &R::DcOffsetDisplayHigh, 3.0f, kDialog, kDcOffsetDisplayHighBox),
      Number("DynRangeDisplayLow", 932, &R::DynRangeDisplayLow, 100.0f, kDialog, kDynRangeDisplayLowBox),
      Number("DynRangeDisplayHigh", 936, &R::DynRangeDisplayHigh, 130.0f, kDialog, kDynRangeDisplayHighBox),
      Number("DistortionDisplayLow", 940, &R::DistortionDisplayLow, 0.0f, kDialog, kDistortionDisplayLowBox),
      Number("DistortionDisplayHigh", 944, &R::DistortionDisplayHigh, 0.6f, kDialog, kDistortionDisplayHighBox),
      {"HistogramBars", 948, FieldKind::Integer, 20.0f, kDialog, kHistogramBarsBox, nullptr, nullptr,
       &R::HistogramBars},
  };
}

// Builds the value byte by byte, so the image reads the same whatever the host's byte order; bytes
// 01 02 03 04 give 0x04030201.
std::uint32_t ReadLittleEndian32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The inverse of ReadLittleEndian32: the lowest byte is written first.
void WriteLittleEndian32(std::uint32_t value, unsigned char* bytes) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

// Built on the first call and kept from then on, so the reference and the row pointers handed out
// by FindSettingsField and FieldsEditedIn stay valid.
const std::vector<SettingsField>& SettingsFieldTable() {
  static const std::vector<SettingsField> table = BuildTable();
  return table;
}

// Pointers come in table order; a window that edits no field gives an empty list.
std::vector<const SettingsField*> FieldsEditedIn(EditedIn window) {
  std::vector<const SettingsField*> fields;
  for (const SettingsField& field : SettingsFieldTable()) {
    if (field.editedIn == window) fields.push_back(&field);
  }
  return fields;
}

// Only number fields get defaults; folder fields stay as a default-made Settings has them. The
// integer default 20.0f converts to 20.
Settings DefaultSettings() {
  Settings record;
  for (const SettingsField& field : SettingsFieldTable()) {
    if (field.kind == FieldKind::Float) record.*field.number = field.defaultValue;
    if (field.kind == FieldKind::Integer) {
      record.*field.integer = static_cast<std::int32_t>(field.defaultValue);
    }
  }
  return record;
}

// Starts from 952 zero bytes and writes each field at its table offset, so the layout depends only
// on the table, not on how Settings is laid out in memory.
std::string SettingsImage(const Settings& record) {
  std::string image(kSettingsImageSize, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(image.data());
  for (const SettingsField& field : SettingsFieldTable()) {
    unsigned char* at = bytes + field.offset;
    switch (field.kind) {
      case FieldKind::Folder:
        std::memcpy(at, (record.*field.folder).data(), kFolderFieldSize);
        break;
      case FieldKind::Float: {
        std::uint32_t bits;
        // The float's bits are copied, not its value converted, so negative zero and any NaN are
        // written exactly as held.
        std::memcpy(&bits, &(record.*field.number), 4);
        WriteLittleEndian32(bits, at);
        break;
      }
      case FieldKind::Integer:
        // A negative count is stored as its two's-complement bits, and SettingsFromImage casts
        // them back: -1 is written as FF FF FF FF.
        WriteLittleEndian32(static_cast<std::uint32_t>(record.*field.integer), at);
        break;
    }
  }
  return image;
}

// The input is cut or zero-padded to 952 bytes first. An empty or short input then gives 0.0f, 0
// or a zero-started folder for the missing fields, never a default.
Settings SettingsFromImage(const std::string& bytes) {
  std::string image = bytes.substr(0, kSettingsImageSize);
  image.resize(kSettingsImageSize, '\0');
  const auto* data = reinterpret_cast<const unsigned char*>(image.data());
  Settings record;
  for (const SettingsField& field : SettingsFieldTable()) {
    const unsigned char* at = data + field.offset;
    switch (field.kind) {
      case FieldKind::Folder:
        std::memcpy((record.*field.folder).data(), at, kFolderFieldSize);
        break;
      case FieldKind::Float: {
        std::uint32_t bits = ReadLittleEndian32(at);
        // The inverse of the write: the stored bits become the float unchanged, whatever they
        // encode.
        std::memcpy(&(record.*field.number), &bits, 4);
        break;
      }
      case FieldKind::Integer:
        record.*field.integer = static_cast<std::int32_t>(ReadLittleEndian32(at));
        break;
    }
  }
  return record;
}

// Fills the field with blanks, then copies at most the field's size of the folder. No terminator
// is added, so a folder that long fills every byte and a longer one is cut.
FolderField FolderFieldOf(const std::string& folder) {
  FolderField field;
  field.fill(' ');
  std::memcpy(field.data(), folder.data(), std::min(folder.size(), kFolderFieldSize));
  return field;
}

std::string FolderOfField(const FolderField& field) {
  // A zero first byte, as a zero-filled image gives, reads as no folder. Otherwise TrimBlanks
  // takes off the padding that FolderFieldOf added.
  if (field[0] == '\0') return {};
  return TrimBlanks(std::string_view(field.data(), field.size()));
}

}  // namespace vorna
