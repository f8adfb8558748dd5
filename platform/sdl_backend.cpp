// Placeholder until the window back-end exists.
