#include "runtime/core/window/window_block.h"

#include "runtime/core/stored/block_field_reader.h"

namespace runtime {

bool loadWindowBlock(ByteSpan block, WindowSettings& settings) {
  settings = WindowSettings{};
  if (block.empty()) return true;
  BlockFieldReader fields(block);
  std::uint32_t version = 0;
  fields.read(version);
  if (!fields.ok() || version > kWindowBlockVersion) return false;

  WindowSettings loaded;
  fields.read(loaded.frameStyle);
  fields.read(loaded.pictureLayout);
  fields.read(loaded.backgroundColour);
  fields.read(loaded.maximiseBox);
  fields.read(loaded.minimiseBox);
  fields.read(loaded.controlBox);
  fields.read(loaded.position);
  fields.read(loaded.movable);
  fields.read(loaded.musicPlayMode);
  fields.read(loaded.enterMovesFocus);
  fields.read(loaded.escCloses);
  fields.read(loaded.f1OpensHelp);
  fields.read(loaded.helpTopic);
  if (version >= 2) fields.read(loaded.taskBarButton);
  if (version >= 3) {
    fields.read(loaded.dragByClientArea);
    fields.read(loaded.shape);
  }
  if (version >= 4) fields.read(loaded.alwaysOnTop);
  if (version >= 5) fields.read(loaded.titleBarStaysActive);
  if (version >= 6) fields.read(loaded.windowClassName);
  fields.read(loaded.backgroundPicture);
  fields.read(loaded.icon);
  fields.read(loaded.backgroundMusic);
  fields.read(loaded.title);
  fields.read(loaded.helpFile);
  if (!fields.ok()) return false;
  settings = std::move(loaded);
  return true;
}

Bytes writeWindowBlock(const WindowSettings& settings) {
  ByteWriter out;
  out.writeU32LE(kWindowBlockVersion);
  out.writeI32LE(settings.frameStyle);
  out.writeI32LE(settings.pictureLayout);
  out.writeU32LE(settings.backgroundColour);
  out.writeU32LE(settings.maximiseBox);
  out.writeU32LE(settings.minimiseBox);
  out.writeU32LE(settings.controlBox);
  out.writeI32LE(settings.position);
  out.writeU32LE(settings.movable);
  out.writeI32LE(settings.musicPlayMode);
  out.writeU32LE(settings.enterMovesFocus);
  out.writeU32LE(settings.escCloses);
  out.writeU32LE(settings.f1OpensHelp);
  out.writeI32LE(settings.helpTopic);
  out.writeU32LE(settings.taskBarButton);
  out.writeU32LE(settings.dragByClientArea);
  out.writeI32LE(settings.shape);
  out.writeU32LE(settings.alwaysOnTop);
  out.writeU32LE(settings.titleBarStaysActive);
  out.writeLengthPrefixedText(settings.windowClassName);
  out.writeByteBlock(settings.backgroundPicture);
  out.writeByteBlock(settings.icon);
  out.writeByteBlock(settings.backgroundMusic);
  out.writeLengthPrefixedText(settings.title);
  out.writeLengthPrefixedText(settings.helpFile);
  return out.take();
}

}  // namespace runtime
