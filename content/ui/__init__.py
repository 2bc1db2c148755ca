"""Generator of the shell's panel resources; run content/make_panels.py."""
