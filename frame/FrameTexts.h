// Big5 texts of the frame's own controls and dialog.
#pragma once

extern const char g_szPanelFace[];  // the text panel's font face
extern const char g_szNameDlgTitle[];
extern const char g_szNameDlgLabel[];
extern const char g_szNameDlgOk[];
extern const char g_szNameDlgCancel[];
extern const char g_szNameDlgNoIme[];  // shown when the input method has no name
