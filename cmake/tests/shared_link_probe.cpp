// A program of the libraries the workstation shares with the main station and nothing
// else: it is linked with every object file of each of them, so the link fails when one of
// them uses what only the station's live model or data module defines.

int main() { return 0; }
