// Shared test helpers live in this folder; this unit keeps the library non-empty.
