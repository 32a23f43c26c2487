#pragma once

// Sound files played through the desktop's sound (Qt Multimedia): a ".wav" file such as the
// reminder program's bell.

#include <QString>
#include <functional>

namespace kvist {

// What a sound is played through: given the file (checked to be there), and a function that is
// told in Danish when the sound could not be played after all. Tests put their own.
using LydAfspiller = std::function<void(const QString& fil, std::function<void(const QString& fejl)> fejl)>;
// Gives the player before; an empty function puts the program's own back (Qt Multimedia).
LydAfspiller SaetLydAfspiller(LydAfspiller afspiller);

// Plays the sound file. A file not chosen, missing or unreadable is not played: the answer is the
// Danish message that says why. An empty answer: the sound was asked to play; a failure that
// comes later (not a sound file, no sound device) is told through fejl.
QString AfspilLyd(const QString& fil, std::function<void(const QString& fejl)> fejl = {});

} // namespace kvist
