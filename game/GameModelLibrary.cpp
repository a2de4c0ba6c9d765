// The pure rules and records of the game, in the model folders beside this file.
