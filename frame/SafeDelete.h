// Delete-and-null for members and globals.
#pragma once

template <class T>
void SafeDelete(T*& p) {
  if (p) {
    delete p;
    p = nullptr;
  }
}
