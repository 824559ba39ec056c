// Simulated peers and fakes for tests and benchmarks.
