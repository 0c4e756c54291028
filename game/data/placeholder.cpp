// placeholder until the game data has sources
