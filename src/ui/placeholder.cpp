// Area of the shared windows and controls.
