// The six story movies, each played at most once per game: the world-map
// entry tests CG01 to CG03, the stage entry CG04 to CG06. A movie played is
// remembered in the game state and, for the movie gallery, in the "CGPlay"
// setting.
#pragma once

enum class MovieOccasion { WorldMapEntry, StageEntry };

// 1..6 for the movie whose conditions hold now at the occasion, else 0.
int DueStoryMovie(MovieOccasion occasion);
// Pauses the music, plays the due movie (if any) full screen until it ends,
// a key goes down or the left button is pressed, then resumes the music.
void PlayStoryMovie(MovieOccasion occasion);
