// Placeholder until the plan store lands.
