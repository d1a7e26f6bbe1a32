-- A player on the last race of season 3 (its first race won), for the runner's race scripts.
CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);
INSERT OR REPLACE INTO prefs VALUES('CurrentSeason', 0, 3);
INSERT OR REPLACE INTO prefs VALUES('CurrentStage', 0, 1);
INSERT OR REPLACE INTO prefs VALUES('CompletedLevels', 2, '-1,101,102');
