-- The stored level of a runner script (tests/main_game/scripts): the 0-based index of level 9.
CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);
INSERT OR REPLACE INTO prefs VALUES('levelGlimva21', 0, 8);
