/*
 * Defines the program-wide variables; CreatePrimary sets g_hMainWnd and g_b565.
 */
#include "vantrel/globals.h"

char g_szDirName[MAX_PATH] = {};
HINSTANCE g_hGlobalInstance = nullptr;
HWND g_hMainWnd = nullptr;
bool g_b565 = true;
