// Placeholder while the subsystem is written.
