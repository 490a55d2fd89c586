// The kit's sound handles with every result checked, and the volume rule
// shared by the music and the sound effects.
#pragma once

#include "autoList.h"

// A new handle for the sound file held whole in the byte list; a streamed
// one is decoded as it plays, on the kit's one music stream.
int LoadSound(autoList<unsigned char> *fileImage, bool streamed = false);
// A second handle that plays the same sound with buffers of its own.
int DuplSound(int handle);
void UnloadSound(int handle);
// Starts the handle, once or looped, from the start or from where it
// stands; a handle that already plays is never restarted.
void SoundPlay(int handle, int once, int keepPos);
// volume 0..1, clamped.
void SetVolume(int handle, double volume);
void SoundStop(int handle);
// The effective volume 0..1: twice the product of the clamped volumes, so
// that the default master volume 0.5 plays a sound at its base volume.
double mixVolume(double master, double base);

double clampVolume(double volume);
