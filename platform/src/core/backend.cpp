#include "plat/backend.h"

namespace plat {

namespace {
std::unique_ptr<Backend> g_backend;
}

Backend* GetBackend() { return g_backend.get(); }
void SetBackend(std::unique_ptr<Backend> backend) { g_backend = std::move(backend); }

}  // namespace plat
