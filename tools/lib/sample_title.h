// The pictures of the title, options, gallery and help screens as labelled
// placeholders and button strips, and the short movie clips of the title and
// the gallery: for the sample game folder and the tests of those screens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/avi_writer.h"
#include "tools/lib/bmp_writer.h"

namespace quel::tools {

struct NamedBytes {
  std::string name;  // package entry name, backslashes
  std::vector<uint8_t> bytes;
};

// Every package picture those four screens load.
std::vector<NamedBytes> TitleScreenPictures();
// The save and load screens' and the system menu's own pictures (their OK,
// cancel and quit-box pictures are the title's).
std::vector<NamedBytes> SystemScreenPictures();
// The equipment panel's, the roster's (with its hero page) and the
// inventory's pictures.
std::vector<NamedBytes> PartyPanelPictures();
// The older job-change screen's own pictures, loose under the program
// folder ("MainUI\\xth601.bmp" and its panel's); its arrows, hero buttons
// and close button are copies of the package's pictures of those names.
std::vector<NamedBytes> JobCertifyPictures();
// A clip of story scene n (the gallery's thumbnails show the same scenes),
// its sun moving along, and a tone.
AviMovie CardMovie(int scene, double hz);

}  // namespace quel::tools
