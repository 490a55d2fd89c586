#include "KitHandles.h"

#include <SDL.h>

namespace kit {
namespace {

void Release(HandleRecord &record) {
  switch (record.kind) {
  case HandleKind::RenderTarget:
    SDL_DestroyTexture(record.texture);
    break;
  }
}

} // namespace

int HandleTable::Add(const HandleRecord &record) {
  int handle = next_++;
  records_.emplace(handle, record);
  return handle;
}

HandleRecord *HandleTable::Find(int handle) {
  auto found = records_.find(handle);
  return found == records_.end() ? nullptr : &found->second;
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
  next_ = 1;
}

} // namespace kit
