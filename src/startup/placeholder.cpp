// Area of the start-up, configuration and company routines.
