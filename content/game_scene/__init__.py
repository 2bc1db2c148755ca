"""Generator of the play scene; run content/make_game_scene.py."""
