// The one handle space shared by everything the program can name: each
// handle maps to a small record whose kind says what it holds.
#pragma once

#include <unordered_map>

struct SDL_Texture;

namespace kit {

enum class HandleKind { RenderTarget };

struct HandleRecord {
  HandleKind kind = HandleKind::RenderTarget;
  SDL_Texture *texture = nullptr;
  int width = 0;
  int height = 0;
  bool alpha = false;
};

class HandleTable {
public:
  // Takes ownership of the record's resources; handles count up from 1 and
  // are not reused until Clear.
  int Add(const HandleRecord &record);
  HandleRecord *Find(int handle);
  // Releases the record's resources; false for an unknown handle.
  bool Remove(int handle);
  void Clear();

private:
  std::unordered_map<int, HandleRecord> records_;
  int next_ = 1;
};

} // namespace kit
