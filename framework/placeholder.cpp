// placeholder until the framework has sources
