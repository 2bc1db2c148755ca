"""The ambulance ride: the scene "AmbulanceScene" and its animator controller."""
