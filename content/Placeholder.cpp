// Keeps the library non-empty until the first scene lands.
