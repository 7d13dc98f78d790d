/*
 * Holds the one process-wide Config and hands out read-only and writable references to it, without
 * locking.
 */
#include "plat/config.h"

namespace plat {

namespace {
Config g_config;
}

const Config& GetConfig() { return g_config; }
Config& MutableConfig() { return g_config; }

}  // namespace plat
