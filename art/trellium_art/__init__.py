"""Trellium's artwork: every picture of the program, drawn as SVG from these templates."""
