// The graphic modes' captions, shown by the setting menu and in play.
#pragma once

const char *GetGraphicalModeCaption(int mode);
