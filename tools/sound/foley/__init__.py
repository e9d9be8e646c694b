"""The recipes of the sound effects, one module a topic."""
