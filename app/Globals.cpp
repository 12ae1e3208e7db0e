// The global objects of the game, defined here in their construction order.
