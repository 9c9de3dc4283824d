// Keeps the library non-empty until the first game class lands.
