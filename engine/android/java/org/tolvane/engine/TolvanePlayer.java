package org.tolvane.engine;

import android.app.Activity;
import android.os.Bundle;

import org.libsdl.app.SDLActivity;

// The game's activity on a phone. SDL's activity does the work: it loads libSDL2.so and
// libmain.so and calls SDL_main on a thread of its own. This class adds only the static field
// through which the game reaches the running activity (JavaHost::PlayerClassName in the engine):
// the advert bridge is handed it in "Init".
public class TolvanePlayer extends SDLActivity {
    public static Activity currentActivity;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        currentActivity = this;  // before SDL's onCreate, which starts the game's thread
        super.onCreate(savedInstanceState);
    }

    @Override
    protected void onDestroy() {
        super.onDestroy();
        if (currentActivity == this) currentActivity = null;
    }
}
