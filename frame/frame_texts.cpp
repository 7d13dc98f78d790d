// Compiled with the CP950 execution character set: every literal here is Big5.
#include "frame/FrameTexts.h"

const char g_szPanelFace[] = "細明體";
const char g_szNameDlgTitle[] = "更改姓名";
const char g_szNameDlgLabel[] = "請輸入姓名";
const char g_szNameDlgOk[] = "確定";
const char g_szNameDlgCancel[] = "取消";
const char g_szNameDlgNoIme[] = "(按Ctrl+Shift切換輸入法)";
