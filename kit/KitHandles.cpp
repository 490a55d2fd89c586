/*
 * Records live in a map keyed by handle numbers that count up from 1, and Remove and Clear release
 * a record's resources before dropping it. A texture is held through a shared pointer whose
 * deleter destroys it, so records that share one leave it alive until the last of them is
 * released.
 */
#include "KitHandles.h"

namespace kit {
namespace {

void Release(HandleRecord &record) {
  // Dropping this record's share destroys the texture only if no other record still holds it; the
  // raw pointer below is cleared because it may now dangle.
  record.owner.reset();
  record.texture = nullptr;
  if (record.surface)
    SDL_FreeSurface(record.surface);
  record.surface = nullptr;
}

} // namespace

SharedTexture ShareTexture(SDL_Texture *texture) {
  return SharedTexture(texture, SDL_DestroyTexture);
}

HandleRecord TextureRecord(HandleKind kind, SDL_Texture *texture, int width,
                           int height, bool alpha) {
  HandleRecord record;
  record.kind = kind;
  record.owner = ShareTexture(texture);
  record.texture = texture;
  record.area = {0, 0, width, height};
  record.width = width;
  record.height = height;
  record.alpha = alpha;
  return record;
}

int HandleTable::Add(const HandleRecord &record) {
  int handle = next_++;
  records_.emplace(handle, record);
  return handle;
}

HandleRecord *HandleTable::Find(int handle) {
  auto found = records_.find(handle);
  return found == records_.end() ? nullptr : &found->second;
}

HandleRecord *HandleTable::Find(int handle, HandleKind kind) {
  HandleRecord *record = Find(handle);
  // A handle of another kind gives nullptr, just as an unknown handle does.
  return record && record->kind == kind ? record : nullptr;
}

bool HandleTable::Remove(int handle) {
  auto found = records_.find(handle);
  if (found == records_.end())
    return false;
  Release(found->second);
  records_.erase(found);
  return true;
}

void HandleTable::Clear() {
  for (auto &[handle, record] : records_)
    Release(record);
  records_.clear();
  // Numbering restarts, so handles given out after Clear can repeat earlier ones.
  next_ = 1;
}

} // namespace kit
