// The video window and graph notifications on platform/ui windows: graph events and the message
// drain post through ui::PostMessage, and the video renderer paints into a child ui::Window of
// the owner. Programs with windows call installWindowSupport() once at start (library
// zpt_media_window); programs without stay headless.
#pragma once

namespace media {

void installWindowSupport();

}  // namespace media
