// The precompiled-header targets need one source file to compile their header with.
